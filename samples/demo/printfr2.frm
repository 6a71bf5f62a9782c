@, 79 , 99 , 6 
LABEL
LETTER

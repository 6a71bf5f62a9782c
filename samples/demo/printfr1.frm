@, 79 , 99 , 6 
LETTER

@, 79 , 99 , 6 
CALLLIST

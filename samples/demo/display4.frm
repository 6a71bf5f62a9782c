@, 79 , 99 , 6 
CALLS

@, 79 , 99 , 6 
CONTACTS

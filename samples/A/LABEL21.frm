@, 25 , 9 , 6 


 @Name@
 @Company@
 @Street@
 @City@ @Zip@

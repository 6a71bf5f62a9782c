@, 26 , 6 , 6 

 @Name@
 @Company@
 @Street@
 @City@ @Zip@

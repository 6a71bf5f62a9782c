@, 79 , 99 , 6 
@Name@
@Company@
@Street@
@City@ @Zip@

@, 79 , 66 , 6 
@Name@
@Company@
@Street@
@City@ @Zip@

Dear @Name@,

thank you for trying Korvane. This letter was printed from the sample
data file CONTACTS: each name between two markers is a field of the
record being printed, and the print form LETTER holds the rest.

Yours sincerely,

The Korvane sample desk

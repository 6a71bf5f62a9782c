@, 79 , 99 , 6 
CALLS TO MAKE THIS WEEK

@Caller@                       @Phone #*@
   last time: @Outcome@

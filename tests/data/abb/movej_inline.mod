MODULE movej_inline
  PROC main()
    MoveAbsJ [[0,0,0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]], v1000, z50, tool0;
    MoveJ [[100,200,300],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]], vmax, fine, tool0;
    MoveL [[100,200,400],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]], [250,500,5000,1000], fine, tool0;
  ENDPROC
ENDMODULE

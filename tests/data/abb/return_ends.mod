MODULE return_ends
  CONST robtarget p10:=[[500,0,600],[0,0,1,0],[-1,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget p20:=[[510,0,600],[0,0,1,0],[-1,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC main()
    MoveL p10, v100, z10, tool0;
    RETURN;
    MoveL p20, v100, z10, tool0;
  ENDPROC
ENDMODULE

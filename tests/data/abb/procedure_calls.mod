MODULE procedure_calls
  CONST robtarget p10:=[[500,0,600],[0,0,1,0],[-1,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget p20:=[[510,0,600],[0,0,1,0],[-1,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  CONST robtarget p30:=[[520,0,600],[0,0,1,0],[-1,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC main()
    MoveL p10, v100, z10, tool0;
    sub_plain;
    Path_20 5, 6;
    WaitTime 1;
  ENDPROC
  PROC sub_plain()
    MoveL p20, v200, z10, tool0;
  ENDPROC
  PROC Path_20(num a, num b)
    MoveL p30, v300, z10, tool0;
  ENDPROC
  PROC never_called()
    MoveL p10, v999, z10, tool0;
  ENDPROC
ENDMODULE

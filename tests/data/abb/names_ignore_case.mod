MODULE names_ignore_case
  CONST robtarget p10:=[[500,0,600],[0,0,1,0],[-1,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PERS robtarget p40:=[[1,2,3],[0,0,1,0],[-1,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC Main()
    MoveL P10, v200, z10, tool0;
    MoveL p40, v200, z10, tool0;
    SUB_MOVE;
  ENDPROC
  PROC sub_move()
    MoveJ p10, v300, z10, tool0;
  ENDPROC
ENDMODULE

MODULE other_module
  CONST robtarget q1:=[[1,2,3],[0,0,1,0],[-1,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC start()
    MoveJ q1, v50, z10, tool0;
  ENDPROC
ENDMODULE

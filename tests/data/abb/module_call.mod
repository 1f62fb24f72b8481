MODULE module_call
  CONST robtarget p10:=[[500,0,600],[0,0,1,0],[-1,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC main()
    MoveL p10, v100, z10, tool0;
    Other_Module;
    module_call;
  ENDPROC
ENDMODULE

MODULE recursive
  CONST robtarget p10:=[[500,0,600],[0,0,1,0],[-1,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];
  PROC main()
    MoveL p10, v100, z10, tool0;
    ping 1;
  ENDPROC
  PROC ping(num n)
    MoveL p10, v200, z10, tool0;
    pong;
  ENDPROC
  PROC pong()
    MoveL p10, v300, z10, tool0;
    ping 2;
    main;
  ENDPROC
ENDMODULE

MODULE no_points
  PROC main()
    MoveL missing, v100, z10, tool0;
  ENDPROC
ENDMODULE

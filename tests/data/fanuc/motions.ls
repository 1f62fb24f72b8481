/PROG  MOTIONS
/ATTR
OWNER		= MNEDITOR;
COMMENT		= "";
/MN
   1:J P[1] 100% FINE    ;
   2:L P[2:APPR] 500mm/sec FINE    ;
   3:L P[3] 100% FINE    ;
   4:J P[1] 100% FINE    ;
   5:J PR[1:HOME] 100% FINE    ;
   6:L P[9] 200mm/sec FINE    ;
   7:L P[3] 100% FINE    ;
/POS
P[1]{
   GP1:
	UF : 0, UT : 1,		CONFIG : 'N U T, 0, 0, 0',
	X =    100.000  mm,	Y =      0.000  mm,	Z =    500.000  mm,
	W =      0.000 deg,	P =      0.000 deg,	R =      0.000 deg
};
P[2:"APPR"]{
   GP1:
	UF : 0, UT : 1,		CONFIG : 'N U T, 0, 0, 0',
	X =    200.000  mm,	Y =     10.000  mm,	Z =    400.000  mm,
	W =     90.000 deg,	P =      0.000 deg,	R =      0.000 deg
};
P[3]{
   GP1:
	UF : 0, UT : 1,		CONFIG : 'N U T, 0, 0, 0',
	X =    300.000  mm,	Y =     20.000  mm,	Z =    300.000  mm,
	W =      0.000 deg,	P =      0.000 deg,	R =      0.000 deg
};
P[9]{
   GP1:
	UF : 0, UT : 1,		CONFIG : 'N U T, 0, 0, 0',
	X =      1.000  mm,	Y =      2.000  mm,	Z =      3.000  mm,
	W =      0.000 deg,	P =      0.000 deg,	R =      0.000 deg
/END

/PROG  ARC_UNKNOWN_END
/ATTR
OWNER		= MNEDITOR;
COMMENT		= "";
/MN
   1:L P[1] 100mm/sec FINE    ;
   2:C P[2]    ;
    :  P[7] 300mm/sec FINE    ;
   4:L P[3] 100% FINE    ;
/POS
P[1]{
   GP1:
	UF : 0, UT : 1,		CONFIG : 'N U T, 0, 0, 0',
	X =      0.000  mm,	Y =      0.000  mm,	Z =      0.000  mm,
	W =      0.000 deg,	P =      0.000 deg,	R =      0.000 deg
};
P[2]{
   GP1:
	UF : 0, UT : 1,		CONFIG : 'N U T, 0, 0, 0',
	X =     10.000  mm,	Y =     10.000  mm,	Z =      0.000  mm,
	W =      0.000 deg,	P =      0.000 deg,	R =      0.000 deg
};
P[3]{
   GP1:
	UF : 0, UT : 1,		CONFIG : 'N U T, 0, 0, 0',
	X =     20.000  mm,	Y =      0.000  mm,	Z =      0.000  mm,
	W =      0.000 deg,	P =      0.000 deg,	R =      0.000 deg
};
/END

/PROG  SUB
/ATTR
OWNER		= MNEDITOR;
COMMENT		= "";
/MN
   1:J P[1] 100% FINE    ;
/POS
P[1]{
   GP1:
	UF : 0, UT : 1,		CONFIG : 'N U T, 0, 0, 0',
	X =     50.000  mm,	Y =      0.000  mm,	Z =      0.000  mm,
	W =      0.000 deg,	P =      0.000 deg,	R =      0.000 deg
};
/END

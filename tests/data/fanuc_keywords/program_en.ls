/PROG  WELD_SAMPLE
/ATTR
OWNER		= MNEDITOR;
COMMENT		= "溶接テスト";
PROG_SIZE	= 836;
CREATE		= DATE 24-05-13  TIME 10:21:40;
MODIFIED		= DATE 24-05-14  TIME 08:02:11;
FILE_NAME	= ;
VERSION		= 0;
LINE_COUNT	= 9;
MEMORY_SIZE	= 1264;
PROTECT		= READ_WRITE;
TIME_SLICE	= 0;
BUSY_LAMP_OFF	= 0;
ABORT_REQUEST	= 0;
PAUSE_REQUEST	= 0;
DEFAULT_GROUP	= 1,*,*,*,*;
CONTROL_CODE	= 00000000 00000000;
/MN
   1:  UFRAME_NUM=1 ;
   2:  UTOOL_NUM=2 ;
   3:  J P[1] 100% CNT100    ;
   4:  L PR[2] 500mm/sec FINE    ;
   5:  IF R[1]=1,JMP LBL[2] ;
   6:  ! 溶接開始 ;
   7:  DO[1]=ON ;
   8:  WAIT 1.00(sec) ;
   9:  L P[3] 500mm/sec CNT50 Tool_Offset,R[2]    ;
  10:  CALL SUB1 ;
  11:  C P[4] 200mm/sec CNT100    ;
       :  C P[5] 200mm/sec FINE Offset,R[3]    ;
  12:  TIMER[1]=START ;
/POS
P[1]{
   GP1:
	UF : 0, UT : 1,		CONFIG : 'N U T, 0, 0, 0',
	X =   100.000  mm,	Y =     0.000  mm,	Z =   200.000  mm,
	W =   180.000 deg,	P =     0.000 deg,	R =     0.000 deg
};
/END

/MN
1:L P[1] 100mm/sec FINE ;
2:CALL ÿ ;
/POS
P[1]{
X = 1 mm, Y = 0 mm, Z = 0 mm,
};

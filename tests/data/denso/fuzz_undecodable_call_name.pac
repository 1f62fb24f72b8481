P1=(100,0,3,0,0)
P2=(2=(1,2,3,4,5,6)
SPEED 80
MOVE P, P[1]
MOVE L, P[2], S=50
MOVE C, P[1][2]
CALL pr£££og
' comment

G1 X1.
L self_call
G1 X2.

G90 G1 X0. Y0. Z0.
G1 X10. ; back to X0.
(MSG, X1) G1 X2.
;X7.

S8000 M3
T2
#5=1
G1 X3. (X9.) Y1.

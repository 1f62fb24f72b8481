G1 X1. X2. ; X9.

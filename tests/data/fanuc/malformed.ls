/MN
 1:L P[
 2:L P[1 ]
 3:C
:::
/POS
P[1]{
X =
};
}
P[

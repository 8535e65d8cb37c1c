?
version 0.996
)
1
£
use load parameters
£
description for scenario A
£
description for scenario B
£
description for scenario C
;
imped_d_img_m
104 96 16 32 1
2
1.5  TR¤one  
Z1;;;;;;;;;;;;
120 96
Impedance;2024 3 5 7 8 9 10 2
1  1  0  0
2
;
Load_d_img_m
192 96 28 24 1  0  -2
4
1  1  1  1  
Ld1;;;;;;;;;;;;
192 120
Load or PQ-source (or bus);2024 3 5 7 8 9 10 3
1  1  0  0
1 1 1 1
0.5 1 1 1
2 1 1 1
2
;
Switch_d_img_m
264 96 16 32 1
0
S1;;;;;;;;;;;;
280 104
Breaker;2024 3 5 7 8 9 10 4
&first line
1  1  0  1
2
!
Small network
#
 50.0
§
0
%note one
}}
}a list
}2024 3 5 7 8 9 10 2
¤¤
¤view
€€
€2024 3 5 7 8 9 10 4
^1
^100;50;180;90
½½
½13
½eq
½14
½x+1

?
version 0.996
)
1
£
use normal load parameters
£
description for scenario A
£
description for scenario B
£
description for scenario C
;
feeder_d_img_m
307 92 26 20 1
10
110000  0.4  4  0  0  0  0.1  0.1  0.1  0.1  
F1;;;;;;;;;;;;
304 80
Feeder;2024 3 5 7 8 9 10 2
1  1  0  0
2
;
trafoyy_d_img_m
311 112 18 32 1  18  0
58
110000  20000  30.25  1.5  0.2  1  1  0  1E6  0  1E6  0  0  4E7  0  0 \
 1  1  1  0  0  0  0  0  0  0  1  1  Ttest1  1  1  1  -1  -1  0  0  0 \
 1  1  Ttest2  1  1  1  -1  -1  0  0  0  1  1  Ttest3  1  1  1  -1  -1\
  1  0  
T1;;;;;;;;;;;;
332 120
Transformator;2024 3 5 7 8 9 10 3
1  1  0  0
0
0
0
2
;
Load_d_img_m
304 144 28 24 1  0  -2
4
8E6  20000  0.9  1  
Ld;;;;;;;;;;;;
304 168
Load or PQ-source (or bus);2024 3 5 7 8 9 10 4
1  1  0  0
1 1 1 1
1 1 1 1
1 1 1 1
2
!

#
 50.0
§
0

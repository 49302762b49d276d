# Effect 6: a menu choice is confirmed: a rifle bolt worked back and home,
# ka-chunk, with a short ring of metal.
seed 606
layer noise    gain=0.9 decay=0.006 bandpass=2800 q=1.5
layer tone     gain=0.5 wave=sine freq=1320 decay=0.03
layer tone     gain=0.3 wave=sine freq=2150 decay=0.02
layer noise    gain=1.0 start=0.13 decay=0.01 bandpass=1700 q=1.2
layer tone     gain=0.7 wave=sine start=0.13 freq=240:160 decay=0.05 sweep=0.08
layer tone     gain=0.35 wave=sine start=0.13 freq=980 decay=0.09
normalize 0.43
fadeout 0.2

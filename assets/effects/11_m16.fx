# Effect 11: the M-16: a higher, snappier crack than the M-1's, with a
# tight mid-range punch and less boom; dry, so its bursts stay crisp.
seed 1111
layer noise    gain=1.7 attack=0.0003 decay=0.011 highpass=2400
layer noise    gain=1.3 attack=0.0006 decay=0.04 bandpass=2200:900 q=1.1 sweep=0.08
layer tone     gain=0.7 wave=sine freq=280:120 attack=0.001 decay=0.03 sweep=0.06
layer noise    gain=0.35 start=0.01 attack=0.015 decay=0.1 lowpass=1600:500 sweep=0.25
drive 1.3
compress 0.15 6 0.03
normalize 0.52
fadeout 0.05

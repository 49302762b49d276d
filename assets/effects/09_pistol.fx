# Effect 9: the M-9 pistol: a sharp, bright crack on a short, solid thump,
# dry, so that quick shots stay apart.
seed 909
layer noise    gain=1.5 attack=0.0003 decay=0.012 highpass=1800
layer noise    gain=1.4 attack=0.0008 decay=0.045 lowpass=3400:800 sweep=0.08
layer tone     gain=1.2 wave=sine freq=210:95 attack=0.001 decay=0.05 sweep=0.07
layer noise    gain=0.35 start=0.01 attack=0.01 decay=0.07 lowpass=1500:500 sweep=0.2
drive 1.1
compress 0.15 6 0.03
normalize 0.52
fadeout 0.05

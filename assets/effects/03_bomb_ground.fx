# Effect 3: a bomb strikes the ground: a dull thump with dirt thrown up.
seed 303
layer tone     gain=1.0 wave=sine freq=120:38 attack=0.001 decay=0.11 sweep=0.2
layer noise    gain=1.1 attack=0.002 decay=0.09 lowpass=2200:220 sweep=0.3
layer crackle  gain=0.4 density=120 start=0.02 decay=0.12 lowpass=2500
layer noise    gain=0.4 start=0.03 attack=0.03 decay=0.15 lowpass=300
drive 1.2
compress 0.12 4 0.1
normalize 0.52
fadeout 0.08

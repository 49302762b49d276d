# Effect 5: a Scud comes down on a settlement: a heavy blast that keeps
# rumbling, with falling rubble.
# Dry: the rumble carries the tail, with no echo repeating the blast.
seed 505
layer noise    gain=0.7 attack=0.001 decay=0.04 highpass=900
layer tone     gain=1.2 wave=sine freq=75:26 attack=0.004 decay=0.45 sweep=0.9
layer noise    gain=1.5 attack=0.004 decay=0.4 lowpass=1600:70 sweep=1.0
layer noise    gain=1.0 start=0.05 attack=0.15 decay=0.6 lowpass=180:60 q=1.1
layer crackle  gain=0.5 density=60 start=0.1 attack=0.1 decay=0.5 lowpass=1800:500
drive 1.0
compress 0.12 4 0.1
normalize 0.54
fadeout 0.3

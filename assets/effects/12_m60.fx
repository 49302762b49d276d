# Effect 12: the M-60: a heavy, chesty round, short so that bursts of it
# chatter.
seed 1212
layer noise    gain=0.9 attack=0.0005 decay=0.014 highpass=1300
layer noise    gain=1.6 attack=0.001 decay=0.07 lowpass=2200:300 sweep=0.15
layer tone     gain=1.3 wave=sine freq=125:50 decay=0.06 sweep=0.1
layer noise    gain=0.3 start=0.02 attack=0.01 decay=0.08 lowpass=700
drive 1.0
compress 0.15 6 0.03
normalize 0.52
fadeout 0.05

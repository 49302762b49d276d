# Effect 2: a missile leaves its launcher: an ignition bang, then the
# motor's roar rising in pitch as it climbs away.
seed 202
layer noise    gain=0.8 attack=0.001 decay=0.04 lowpass=2500
layer noise    gain=1.0 attack=0.06 decay=0.35 bandpass=350:2400 q=1.6 sweep=0.6
layer noise    gain=0.7 attack=0.03 decay=0.3 lowpass=400:900
layer tone     gain=0.15 wave=saw freq=90:260 attack=0.05 decay=0.3 lowpass=600
drive 1.6
normalize 0.5
fadeout 0.15

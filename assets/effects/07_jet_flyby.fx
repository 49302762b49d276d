# Effect 7: a jet tears past overhead: a short burst of engine roar that
# drops in pitch as it passes.
seed 707
layer noise    gain=1.0 attack=0.02 decay=0.05 bandpass=3200:900 q=1.4
layer noise    gain=0.6 attack=0.02 decay=0.05 lowpass=700
layer tone     gain=0.2 wave=saw freq=900:500 attack=0.02 decay=0.04 lowpass=1500
drive 1.5
normalize 0.47
fadeout 0.02

# Effect 10: the M-1 rifle (and the enemy's rifle): a loud crack, a deep
# boom and an echo rolling back from the town.
seed 1010
layer noise    gain=1.0 attack=0.0005 decay=0.018 highpass=1200
layer noise    gain=1.2 attack=0.001 decay=0.085 lowpass=2600:350 sweep=0.25
layer tone     gain=0.7 wave=sine freq=150:55 decay=0.06 sweep=0.12
layer noise    gain=0.45 start=0.03 attack=0.03 decay=0.28 lowpass=900:300
echo 0.16 0.3
drive 2.4
normalize 0.95
fadeout 0.2

# Effect 10: the M-1 rifle (and the enemy's rifle): a loud crack on a deep,
# heavy boom that dies away dry, without echoes. Every enemy shot plays it, so
# it sits a step under the pistol, M-16 and M-60: the player's own gun leads.
seed 1010
layer noise    gain=1.6 attack=0.0003 decay=0.014 highpass=1400
layer noise    gain=1.5 attack=0.0008 decay=0.06 lowpass=2800:300 sweep=0.2
layer tone     gain=1.0 wave=sine freq=140:48 attack=0.001 decay=0.07 sweep=0.15
layer noise    gain=0.5 start=0.015 attack=0.02 decay=0.12 lowpass=700:160 q=0.9 sweep=0.3
drive 1.3
compress 0.4 4 0.02
normalize 0.37
fadeout 0.05

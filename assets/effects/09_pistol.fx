# Effect 9: the M-9 pistol: a sharp, light crack and a short slap back
# from the walls.
seed 909
layer noise    gain=1.0 attack=0.0005 decay=0.012 highpass=1500
layer noise    gain=0.9 attack=0.001 decay=0.045 lowpass=3200:700 sweep=0.1
layer tone     gain=0.5 wave=sine freq=190:80 decay=0.03 sweep=0.06
layer noise    gain=0.25 start=0.02 attack=0.01 decay=0.12 lowpass=1300
echo 0.09 0.22
drive 2.0
normalize 0.92
fadeout 0.12

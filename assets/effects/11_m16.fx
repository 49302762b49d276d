# Effect 11: the M-16: a higher, snappier crack with less boom than the
# M-1, and the same rolling echo.
seed 1111
layer noise    gain=1.1 attack=0.0005 decay=0.02 highpass=2000
layer noise    gain=0.9 attack=0.001 decay=0.06 lowpass=3600:900 sweep=0.15
layer tone     gain=0.4 wave=sine freq=230:90 decay=0.035 sweep=0.08
layer noise    gain=0.4 start=0.025 attack=0.02 decay=0.24 lowpass=1200:400
echo 0.13 0.28
drive 2.2
normalize 0.93
fadeout 0.2

# Effect 4: a menu takes a click: a small, dry switch click, then quiet.
seed 404
layer noise    gain=0.8 decay=0.0025 highpass=1800
layer tone     gain=0.7 wave=sine freq=1900:1500 decay=0.006 sweep=0.01
layer tone     gain=0.4 wave=sine freq=520 start=0.006 decay=0.014
layer noise    gain=0.25 start=0.006 decay=0.003 bandpass=2600 q=2
normalize 0.38
fadeout 0.05

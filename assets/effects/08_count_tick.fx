# Effect 8: one step of the results count-up: a short wooden tick.
seed 808
layer tone     gain=0.8 wave=sine freq=1450:1250 decay=0.012 sweep=0.02
layer tone     gain=0.35 wave=sine freq=2600 decay=0.006
layer noise    gain=0.3 decay=0.002 highpass=2500
normalize 0.38
fadeout 0.03

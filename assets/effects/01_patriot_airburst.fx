# Effect 1: a Patriot bursts at its target high overhead. A sharp crack,
# a wide boom that darkens as it spreads, debris crackle and a long rumble.
# Dry: the rumble dies away on its own, with no echo repeating the boom.
seed 101
layer noise    gain=0.9 attack=0.001 decay=0.03 highpass=1200:800
layer noise    gain=1.4 attack=0.003 decay=0.28 lowpass=3000:180 sweep=0.9
layer tone     gain=0.8 wave=sine freq=85:32 attack=0.002 decay=0.25 sweep=0.6
layer crackle  gain=0.5 density=90 start=0.04 attack=0.05 decay=0.45 lowpass=2800:900
layer noise    gain=0.9 start=0.05 attack=0.08 decay=0.55 lowpass=320:70 q=0.9
drive 1.2
compress 0.12 4 0.1
normalize 0.53
fadeout 0.25

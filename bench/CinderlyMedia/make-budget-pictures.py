#!/usr/bin/env python3
# The legitimate pictures that DecodeBudget reads from files, as other programs make them: RGB PNGs
# of 38.6 and 41.7 megapixels saved with PIL's defaults (the largest the plan takes on import and on
# download), and colour progressive JPEGs of 10 megapixels in 33 scans at quality 98 without
# subsampling, one in narrow bands and one in full-band refinements (the costliest a scan), from a
# photograph and from noise. Needs python3-pil and cjpeg (libjpeg-turbo-progs).
#   bench/CinderlyMedia/make-budget-pictures.py FOLDER
import os
import random
import subprocess
import sys

from PIL import Image, ImageDraw


def photograph(width, height):
    random.seed(11)
    noise = Image.effect_noise((width, height), 12)
    light = [Image.linear_gradient('L').resize((width, height)), Image.radial_gradient('L').resize((width, height)),
             Image.linear_gradient('L').rotate(90).resize((width, height))]
    image = Image.merge('RGB', [Image.blend(channel, noise, 0.12) for channel in light])
    draw = ImageDraw.Draw(image)
    for _ in range(40):
        x, y = random.randrange(width), random.randrange(height)
        draw.ellipse((x, y, x + width // 10, y + height // 8), fill=tuple(random.randrange(256) for _ in range(3)))
    return Image.blend(image, Image.merge('RGB', [noise] * 3), 0.06)


def noise(width, height):
    return Image.merge('RGB', [Image.effect_noise((width, height), 40) for _ in range(3)])


def banded():
    lines = ['0: 0-0, 0, 1;', '1,2: 0-0, 0, 1;']
    bands = ['1-5', '6-14', '15-27', '28-63']
    lines += [f'{c}: {band}, 0, 2;' for c in range(3) for band in bands]
    lines += [f'{c}: {band}, 2, 1;' for c in range(3) for band in ['1-14', '15-63']]
    lines += ['0,1,2: 0-0, 1, 0;']
    lines += [f'{c}: {band}, 1, 0;' for c in range(3) for band in bands]
    return lines


def fullBand():
    lines = ['0: 0-0, 0, 1;', '1,2: 0-0, 0, 1;']
    for c in range(3):
        lines += [f'{c}: 1-63, 0, 9;'] + [f'{c}: 1-63, {a}, {a - 1};' for a in range(9, 0, -1)]
    return lines + ['0,1,2: 0-0, 1, 0;']


def progressive(image, script, path):
    folder = os.path.dirname(path)
    source, scans = os.path.join(folder, 'source.ppm'), os.path.join(folder, 'scans.txt')
    image.save(source)
    assert len(script) == 33
    with open(scans, 'w') as file:
        file.write('\n'.join(script) + '\n')
    with open(path, 'wb') as out:
        subprocess.run(['cjpeg', '-quality', '98', '-sample', '1x1,1x1,1x1', '-scans', scans, source], stdout=out, check=True)
    os.remove(source)
    os.remove(scans)


folder = sys.argv[1]
os.makedirs(folder, exist_ok=True)
photograph(7600, 5080).save(os.path.join(folder, 'png-38.6MP.png'))
photograph(7900, 5280).save(os.path.join(folder, 'png-41.7MP.png'))
for name, make in [('photograph', photograph), ('noise', noise)]:
    for scripted, script in [('banded', banded()), ('full-band', fullBand())]:
        progressive(make(3872, 2592), script, os.path.join(folder, f'progressive-10MP-33-scans-{scripted}-{name}.jpg'))

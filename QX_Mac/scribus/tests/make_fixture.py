"""Run by Scribus (-g -py): writes the test document named in argv[1]: one
page, an empty image frame "empty" and a picture frame "picture" that holds
the file named in argv[2] when given."""
import sys

import scribus

scribus.newDocument(scribus.PAPER_A4, (20, 20, 20, 20), scribus.PORTRAIT, 1, scribus.UNIT_POINTS,
                    scribus.PAGE_1, 0, 1)
scribus.setUnit(scribus.UNIT_POINTS)
scribus.createImage(100, 100, 120, 60, "empty")
picture = scribus.createImage(100, 300, 120, 60, "picture")
if len(sys.argv) > 2:
    scribus.loadImage(sys.argv[2], picture)
scribus.saveDocAs(sys.argv[1])

#!/usr/bin/python3
# Writes the R2000 and R2013 fixtures of the DXF import tests with python3-ezdxf (Debian).
# Run once from this folder; the files are committed beside it.
import ezdxf

for version, name in (("R2000", "ezdxf_r2000.dxf"), ("R2013", "ezdxf_r2013.dxf")):
    doc = ezdxf.new(version)
    if version == "R2000":
        doc.header["$DWGCODEPAGE"] = "ANSI_1250"
    doc.layers.add("Ściany")
    doc.layers.add("Tabelka")
    block = doc.blocks.new(name="GNIAZDO")
    block.add_circle((0, 0), 2)
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0), dxfattribs={"layer": "Ściany"})
    msp.add_lwpolyline([(0, 10), (20, 10), (20, 30), (0, 30)], close=True, dxfattribs={"layer": "Ściany"})
    msp.add_circle((50, 50), 10)
    msp.add_arc((80, 50), 10, 0, 90)
    msp.add_text("Łazienka ŚĆŻ", dxfattribs={"insert": (10, 60), "height": 2.5, "layer": "Tabelka"})
    msp.add_solid([(0, 70), (10, 70), (0, 80), (10, 80)])
    msp.add_ellipse((50, 90), major_axis=(20, 0), ratio=0.5)
    msp.add_blockref("GNIAZDO", (70, 70))
    # ezdxf writes the "empty" extents +1e20 / -1e20 on saving, as many programs do.
    doc.saveas(name)

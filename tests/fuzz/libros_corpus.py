#!/usr/bin/python3
# Writes the seed workbooks of the spreadsheet reader's fuzz target into
# corpus/libro: small books of every format (.xlsx of 1, 4 and 30 sheets,
# .ods, .xls) and the books that ask the reader for more than any book holds
# (a cell repeated over the whole sheet, two thousand million blanks, an
# archive claiming a 2 GB sheet, a column name past the last column).
#   /usr/bin/python3 tests/fuzz/libros_corpus.py
import os, struct, sys, zipfile, zlib

carpeta = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "libro")
os.makedirs(carpeta, exist_ok=True)
FIJA = (1980, 1, 1, 0, 0, 0)

def zip_(nombre, partes, metodo=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(os.path.join(carpeta, nombre), "w", metodo) as z:
        for ruta, datos in partes:
            i = zipfile.ZipInfo(ruta, FIJA)
            i.compress_type = zipfile.ZIP_STORED if ruta == "mimetype" else metodo
            z.writestr(i, datos)

def xlsx(nombre, hojas, celdas):
    """hojas: names; celdas(k): the sheetData XML of sheet k (from 1)."""
    ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    nsr = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
    rels = "".join('<Relationship Id="rId%d" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                   'relationships/worksheet" Target="worksheets/sheet%d.xml"/>' % (k, k)
                   for k in range(1, len(hojas) + 1))
    libro = "".join('<sheet name="%s" sheetId="%d" r:id="rId%d"/>' % (h, k, k) for k, h in enumerate(hojas, 1))
    partes = [
        ("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>'),
        ("xl/workbook.xml", '<?xml version="1.0"?><workbook %s %s><sheets>%s</sheets></workbook>' % (ns, nsr, libro)),
        ("xl/_rels/workbook.xml.rels", '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">%s</Relationships>' % rels),
        ("xl/sharedStrings.xml", '<?xml version="1.0"?><sst %s><si><t>Referencia</t></si><si><r><t>Cami</t></r><r><t>ón</t></r></si></sst>' % ns),
    ]
    for k in range(1, len(hojas) + 1):
        partes.append(("xl/worksheets/sheet%d.xml" % k,
                       '<?xml version="1.0"?><worksheet %s><sheetData>%s</sheetData></worksheet>' % (ns, celdas(k))))
    zip_(nombre, partes)

def celdas_xlsx(k):
    return ('<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>Hoja %d</t></is></c></row>'
            '<row r="3"><c r="A3" t="s"><v>1</v></c><c r="C3"><v>%d.5</v></c><c r="D3"><f>C3*2</f><v>%d</v></c></row>'
            % (k, k, 2 * k + 1))

for n in (1, 4, 30):
    xlsx("hojas_%d.xlsx" % n, ["Hoja%d" % k for k in range(1, n + 1)], celdas_xlsx)

# A column name past XFD (16384) in a cell reference.
xlsx("columna_larga.xlsx", ["Tarifa"], lambda k: '<row r="1"><c r="%s1"><v>1</v></c></row>' % ("Z" * 40))

ODS = ('<?xml version="1.0"?><office:document-content '
       'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
       'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
       'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>%s'
       '</office:spreadsheet></office:body></office:document-content>')
MIME = "application/vnd.oasis.opendocument.spreadsheet"

def ods(nombre, tablas):
    zip_(nombre, [("mimetype", MIME), ("content.xml", ODS % tablas)])

ods("libro.ods",
    '<table:table table:name="Tarifa"><table:table-row><table:table-cell office:value-type="string"><text:p>Referencia</text:p></table:table-cell>'
    '<table:table-cell table:number-columns-repeated="2"/><table:table-cell office:value-type="float" office:value="12.5"><text:p>12,5</text:p></table:table-cell></table:table-row>'
    '<table:table-row table:number-rows-repeated="3"><table:table-cell office:value-type="string"><text:p>a<text:s text:c="3"/>b</text:p></table:table-cell></table:table-row>'
    '<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="16384"/></table:table-row></table:table>'
    '<table:table table:name="Segunda"><table:table-row><table:table-cell office:value-type="float" office:value="3" table:formula="of:=[.A2]+1"><text:p>3</text:p></table:table-cell></table:table-row></table:table>')

# One cell holding a value, repeated over 16,384 columns of a row repeated
# 1,048,576 times.
ods("bomba_repeticiones.ods",
    '<table:table table:name="H"><table:table-row table:number-rows-repeated="1048576"><table:table-cell '
    'table:number-columns-repeated="16384" office:value-type="string"><text:p>x</text:p></table:table-cell>'
    '</table:table-row></table:table>')
ods("bomba_blancos.ods",
    '<table:table table:name="H"><table:table-row><table:table-cell office:value-type="string"><text:p>'
    '<text:s text:c="2000000000"/></text:p></table:table-cell></table:table-row></table:table>')

# An archive whose directory claims a sheet of 2 GB: the sizes of the local
# header and of the central directory entry are rewritten.
ruta = os.path.join(carpeta, "bomba_tamano.xlsx")
xlsx("bomba_tamano.xlsx", ["Tarifa"], celdas_xlsx)
datos = bytearray(open(ruta, "rb").read())
objetivo = b"xl/worksheets/sheet1.xml"
i = 0
while True:
    i = datos.find(objetivo, i)
    if i < 0:
        break
    if datos[i - 46:i - 42] == b"PK\x01\x02":
        datos[i - 46 + 24:i - 46 + 28] = struct.pack("<I", 0x80000000)
    elif datos[i - 30:i - 26] == b"PK\x03\x04":
        datos[i - 30 + 22:i - 30 + 26] = struct.pack("<I", 0x80000000)
    i += len(objetivo)
open(ruta, "wb").write(bytes(datos))

try:
    import xlwt
    w = xlwt.Workbook(encoding="utf-8")
    a = w.add_sheet("Tarifa")
    b = w.add_sheet("Segunda")
    a.write(0, 0, "Referencia")
    a.write(2, 0, "Camión")
    a.write(2, 2, 12.5)
    b.write(0, 0, "otra hoja")
    w.save(os.path.join(carpeta, "libro.xls"))
except ImportError:
    sys.stderr.write("python3-xlwt missing: libro.xls not written\n")

// Treasury tables (receipts and payments, cash boxes, income and expenses),
// the print-format tables, the per-line compositions and the bank codes.

#include "core/TiposDocumento.h"
#include "core/catalogo/Definir.h"

#include <QByteArray>

namespace catalogo::definir {

namespace {

// The six receipt and payment tables (core/TiposDocumento) share one layout;
// only the key, owner and link columns change name. The key must stay first
// (next-number reads the first column) and IBAN last (older files get it
// appended).
DefinicionTabla TablaCobroPago(const tipos::TablaMovimientos& m) {
    // The three names are kept as local byte arrays because the code below passes their
    // constData() pointers. A pointer taken from an unnamed toUtf8() result dies with the
    // statement that made it, while these stay valid until the function returns. The key name is
    // used twice, as the first column and as the field of the key index, so taking both from one
    // variable keeps them spelled alike.
    const QByteArray clave = m.clave.toUtf8();
    // Used three times below: as the second column, as the name of an index and as that index's
    // only field. The index therefore has a different name in a table whose owner column is named
    // differently, and code that opens it by name has to take the name from the same
    // TablaMovimientos entry, not from a fixed text.
    const QByteArray propietario = m.titular.toUtf8();
    // Third column, and the name and field of the last index. Like the key and owner names, it
    // must differ from the fixed columns such as "Obra", "Caja" or "Estado". A link column called
    // "Obra", for example, would put that name twice in the field list and twice in the index
    // list.
    const QByteArray documento = m.documento.toUtf8();
    // The clients' receipts name their key index apart.
    const char* indiceClave = m.id == tipos::Movimientos::RecibosClientes ? "RDC_NUM" : "PrimaryKey";
    // Unir takes three field lists: fourteen columns from the key to "Clausulas", at positions 0
    // to 13, then the bank account columns of CuentaBancaria(), then the remarks and IBAN. A new
    // column therefore cannot simply go at the end, where it would take the last place from IBAN,
    // nor ahead of the key. IBAN is four characters wide, enough for the country code and check
    // digits but not for a whole number. Among the indexes, a new one belongs after the first two.
    // The unnamed toUtf8() result for the table name lasts until this whole return expression has
    // been evaluated, so its pointer is good during the call.
    return Tabla(m.nombre.toUtf8().constData(),
                 Unir({{
                     Largo(clave.constData()),
                     Largo(propietario.constData()),
                     Largo(documento.constData()),
                     Entero("Moneda"),
                     Simple("Importe"),
                     Largo("Obra"),
                     Largo("Caja"),
                     Fecha("Fecha Libramiento"),
                     Fecha("Vencimiento"),
                     Texto("Estado", 10),
                     Texto("Lugar Libramiento", 40),
                     Entero("Orden"),
                     Texto("Descripcion", 45),
                     Texto("Clausulas", 40),
                 },
                 CuentaBancaria(),
                 {
                     Memo("Observaciones"),
                     Texto("IBAN", 4),
                 }}),
                 {
                     // The windows reach these two by position: key first, due date second.
                     Clave(indiceClave, {clave.constData()}),
                     Indice("Vencimiento", {"Vencimiento"}),
                     Indice(propietario.constData(), {propietario.constData()}),
                     Indice("Estado", {"Estado"}),
                     // Work and cash-box figures gather these rows by their link.
                     Indice("Obra", {"Obra"}),
                     Indice("Caja", {"Caja"}),
                     // A document's window reads its receipts or payments by this link at every show.
                     Indice(documento.constData(), {documento.constData()}),
                 });
}

// [Ingresos] and [Gastos] differ only in the key's name; key first and date
// second, since the search hands the first two columns to the look-up.
DefinicionTabla TablaIngresoGasto(const char* tabla, const char* clave) {
    // The key name goes into column 0 and into the "PrimaryKey" index, so the two cannot drift
    // apart. No local byte arrays are needed here, unlike in TablaCobroPago, because the callers
    // pass string literals, which live as long as the program. The index order also differs from
    // that function: "Caja" comes before "Obra" here and after it there, so an index position
    // learned from one layout does not hold for the other. Any column added must go after "Fecha"
    // to leave positions 0 and 1 as they are.
    return Tabla(tabla,
                 {
                     Largo(clave),
                     Fecha("Fecha"),
                     Entero("Moneda"),
                     Simple("Importe"),
                     Largo("Obra"),
                     Largo("Caja"),
                     Texto("Causante", 40),
                     Texto("Descripcion", 40),
                     Memo("Observaciones"),
                 },
                 {
                     Clave("PrimaryKey", {clave}),
                     Indice("Fecha", {"Fecha"}),
                     Indice("Caja", {"Caja"}),
                     Indice("Obra", {"Obra"}),
                 });
}

// Bank-code fields have no default and refuse empty text.
DefinicionCampo TextoBIC(const char* nombre, int tamano) {
    // Read from the inside out: Texto makes the field with its width, then each wrapper takes that
    // definition and hands on a changed one, so a single value carries both settings. All three
    // columns of the "BIC" table are made this way, which means that a row has to bring a
    // non-empty text for each of them. The rows of FilasBIC do; a new row with an unknown bank
    // name could not leave it blank.
    return SinTextoVacio(SinPredeterminado(Texto(nombre, tamano)));
}

}  // namespace

// Collects the definitions in a list built anew at each call, so the caller owns the result and
// may change it without touching a shared copy. The receipt and payment tables come first, one for
// each entry of tipos::TablasMovimientos(), and seven single tables follow. Only the layout of the
// "BIC" table is given here; its rows come from FilasBIC, whose values stand in the same order as
// the columns, so the two must be changed together.
std::vector<DefinicionTabla> TablasTesoreriaImpresion() {
    std::vector<DefinicionTabla> t;

    // The number and order of these tables come from the list in tipos, so an entry added there
    // yields a table here with no change to this function. Such an entry gets "PrimaryKey" as the
    // name of its key index, since TablaCobroPago makes its one exception by the id
    // RecibosClientes. It also moves all the tables pushed after this loop one place further on.
    for (const tipos::TablaMovimientos& m : tipos::TablasMovimientos()) t.push_back(TablaCobroPago(m));

    // Field positions matter: the search and next-number read fields 0 and 1.
    t.push_back(Tabla("Cajas",
                      {
                          Largo("Codigo"),
                          Texto("Nombre", 40),
                          Texto("Ubicacion", 40),
                          Memo("Observaciones"),
                      },
                      {
                          Clave("PrimaryKey", {"Codigo"}),
                          Indice("Nombre", {"Nombre"}),
                      }));

    // The key name contains a blank and is passed on exactly as written, so a query has to quote
    // it as one name. It is used for the column as well as for the key index's field, and changing
    // it here alone would leave code that reads "Numero Ingreso" by name without its column.
    t.push_back(TablaIngresoGasto("Ingresos", "Numero Ingreso"));
    // Same layout as "Ingresos", with no column that tells income from expense: the table a row is
    // in is the only mark. Code that gathers both into one list has to carry the source along. The
    // key is unique within its own table only, so number 1 may exist in both, and a number alone
    // does not identify a movement.
    t.push_back(TablaIngresoGasto("Gastos", "Numero Gasto"));

    // Fichero holds a class name (longest 24 characters); the picture path
    // may come whole from the open-file dialog, so it gets the full text size.
    t.push_back(Tabla("Formatos Impresion Documentos",
                      {
                          Largo("Codigo"),
                          Texto("Descripcion", 40),
                          Texto("Fichero", 30),
                          Simple("Ancho"),
                          Simple("Alto"),
                          Simple("Alto Cabecera"),
                          Simple("Alto Pie"),
                          Texto("Archivo Imagen", 255),
                          Simple("Horizontal Imagen"),
                          Simple("Vertical Imagen"),
                          SiNo("Pagina Predeterminada"),
                          SiNo("Detalle"),
                      },
                      {
                          Clave("PrimaryKey", {"Codigo"}),
                          Indice("Descripcion", {"Descripcion"}),
                      }));

    // The copy between company files seeks items on their first three fields.
    t.push_back(Tabla("Campos Impresion Documentos",
                      {
                          Largo("Codigo"),
                          Texto("Ubicacion", 10),
                          Largo("Linea"),
                          Texto("Campo", 25),
                          Texto("Texto", 40),
                          Simple("Horizontal"),
                          Simple("Vertical"),
                          Texto("Alineacion", 10),
                          Texto("Fuente", 25),
                          Byte("Tamaño"),
                          SiNo("Negrita"),
                          SiNo("Cursiva"),
                          SiNo("Subrayado"),
                          Simple("FinHorizontal"),
                          Simple("FinVertical"),
                          Texto("Color", 20),
                      },
                      {
                          Clave("CID_COD", {"Codigo", "Ubicacion", "Linea"}),
                      }));

    t.push_back(Tabla("Compuestos Documentos",
                      {
                          Texto("Documento", 25),
                          Largo("NumeroDocumento"),
                          Largo("LineaDocumento"),
                          Largo("Linea"),
                          Texto("Referencia", 13),
                          Texto("Descripcion", 40),
                          Simple("Unidades"),
                          Simple("NumeroAncho"),
                          Simple("Ancho"),
                          Entero("MultiploAncho"),
                          Simple("NumeroLargo"),
                          Simple("Largo"),
                          Entero("MultiploLargo"),
                          Simple("Alto"),
                          Simple("Cantidad"),
                          Simple("Precio"),
                      },
                      {
                          Clave("COMP_DOC", {"Documento", "NumeroDocumento", "LineaDocumento", "Linea"}),
                      }));

    // The bank code is text, not a number, because its leading zeros count: "0049" held as a
    // number would come back as 49 and no longer match the four characters in an account number.
    // As the primary key it allows one row per bank, so FilasBIC must not repeat a code. "Bic"
    // takes the full eleven-character form, branch part included. It has no index, so only a
    // search by bank code is helped by one.
    t.push_back(Tabla("BIC",
                      {
                          TextoBIC("NRBE", 4),
                          TextoBIC("Bic", 11),
                          TextoBIC("Nombre", 40),
                      },
                      {
                          Clave("NRBE", {"NRBE"}),
                      }));

    // The tables leave in the order they were pushed. With six receipt and payment tables, "Cajas"
    // is at position 6 and "BIC" at position 12, but these numbers shift with the list in tipos,
    // so a caller that needs one particular table does better to look for it by name than by
    // position.
    return t;
}

// Stored exactly as issued: the leading and trailing blanks and the names cut
// at 40 characters are part of the data.
std::vector<std::vector<Valor>> FilasBIC() {
    // Each row holds bank code, BIC and name, in the column order of the "BIC" table; swapping two
    // values would still compile, since all are text. The rows run by BIC, not by bank code, and
    // the last one stands outside that order, so a search must not rely on sorting. The width of
    // 40 counts characters, not bytes: the name that ends in "ESPAÑ" has 40 characters but takes
    // 41 bytes in UTF-8. Because of the blanks kept at the ends, comparing with a trimmed name
    // fails unless both sides are trimmed. The whole list is built at each call, so repeated
    // look-ups should keep the result.
    return {
        {QStringLiteral("0156"), QStringLiteral("ABNAESMMXXX"), QStringLiteral(" THE ROYAL BANK OF SCOTLAND PLC, SUCURSA")},
        {QStringLiteral("3524"), QStringLiteral("AHCFESMMXXX"), QStringLiteral(" AHORRO CORPORACIÓN FINANCIERA, S.A., SO")},
        {QStringLiteral("0188"), QStringLiteral("ALCLESMMXXX"), QStringLiteral("BANCO ALCALA, S.A. ")},
        {QStringLiteral("0136"), QStringLiteral("AREBESMMXXX"), QStringLiteral("ARESBANK, S.A. ")},
        {QStringLiteral("0078"), QStringLiteral("BAPUES22XXX"), QStringLiteral("BANCA PUEYO, S.A. ")},
        {QStringLiteral("0065"), QStringLiteral("BARCESMMXXX"), QStringLiteral("BARCLAYS BANK, S.A. ")},
        {QStringLiteral("2095"), QStringLiteral("BASKES2BXXX"), QStringLiteral("KUTXABANK, S.A. ")},
        {QStringLiteral("0190"), QStringLiteral("BBPIESMMXXX"), QStringLiteral("BANCO BPI, S.A., SUCURSAL EN ESPAÑA ")},
        {QStringLiteral("0168"), QStringLiteral("BBRUESMXXXX"), QStringLiteral(" ING BELGIUM, S.A., SUCURSAL EN ESPAÑA ")},
        {QStringLiteral("0182"), QStringLiteral("BBVAESMMXXX"), QStringLiteral("BANCO BILBAO VIZCAYA ARGENTARIA, S.A. ")},
        {QStringLiteral("3081"), QStringLiteral("BCOEESMM081"), QStringLiteral("CAJA RURAL DE CASTILLA-LA MANCHA, S.C.C.")},
        {QStringLiteral("0198"), QStringLiteral("BCOEESMMXXX"), QStringLiteral("BANCO COOPERATIVO ESPAÑOL, S.A. ")},
        {QStringLiteral("0131"), QStringLiteral("BESMESMMXXX"), QStringLiteral("BANCO ESPÍRITO SANTO, S.A., SUCURSAL EN ")},
        {QStringLiteral("0488"), QStringLiteral("BFASESMMXXX"), QStringLiteral("BANCO FINANCIERO Y DE AHORROS, S.A. ")},
        {QStringLiteral("0186"), QStringLiteral("BFIVESBBXXX"), QStringLiteral("BANCO MEDIOLANUM, S.A. ")},
        {QStringLiteral("0128"), QStringLiteral("BKBKESMMXXX"), QStringLiteral(" BANKINTER, S.A. ")},
        {QStringLiteral("0138"), QStringLiteral("BKOAES22XXX"), QStringLiteral("BANKOA, S.A. ")},
        {QStringLiteral("0061"), QStringLiteral("BMARES2MXXX"), QStringLiteral("BANCA MARCH, S.A. ")},
        {QStringLiteral("0219"), QStringLiteral("BMCEESMMXXX"), QStringLiteral("BANQUE MAROCAINE COMMERCE EXTERIEUR INTE")},
        {QStringLiteral("0149"), QStringLiteral("BNPAESMHXXX"), QStringLiteral("BNP PARIBAS, SUCURSAL EN ESPAÑA ")},
        {QStringLiteral("0058"), QStringLiteral("BNPAESMZXXX"), QStringLiteral("BNP PARIBAS ESPAÑA, S.A. ")},
        {QStringLiteral("0160"), QStringLiteral("BOTKESMXXXX"), QStringLiteral("THE BANK OF TOKYO-MITSUBISHI UFJ, LTD, S")},
        {QStringLiteral("0152"), QStringLiteral("BPLCESMMXXX"), QStringLiteral("BARCLAYS BANK PLC, SUCURSAL EN ESPAÑA ")},
        {QStringLiteral("0155"), QStringLiteral("BRASESMMXXX"), QStringLiteral("BANCO DO BRASIL, S.A., SUCURSAL EN ESPAÑ")},
        {QStringLiteral("0081"), QStringLiteral("BSABESBBXXX"), QStringLiteral("BANCO DE SABADELL, S.A. ")},
        {QStringLiteral("0049"), QStringLiteral("BSCHESMMXXX"), QStringLiteral("BANCO SANTANDER, S.A. ")},
        {QStringLiteral("0154"), QStringLiteral("BSUIESMMXXX"), QStringLiteral("CREDIT AGRICOLE CORPORATE AND INVESTMENT")},
        {QStringLiteral("0094"), QStringLiteral("BVALESMMXXX"), QStringLiteral("RBC INVESTOR SERVICES ESPAÑA, S.A. ")},
        {QStringLiteral("2080"), QStringLiteral("CAGLESMMVIG"), QStringLiteral("NCG BANCO, S.A. ")},
        {QStringLiteral("2038"), QStringLiteral("CAHMESMMXXX"), QStringLiteral("BANKIA, S.A. ")},
        {QStringLiteral("2100"), QStringLiteral("CAIXESBBXXX"), QStringLiteral("CAIXABANK, S.A. ")},
        {QStringLiteral("3604"), QStringLiteral("CAPIESMMXXX"), QStringLiteral("CM CAPITAL MARKETS BOLSA, SOCIEDAD DE VA")},
        {QStringLiteral("3183"), QStringLiteral("CASDESBBXXX"), QStringLiteral("CAJA DE ARQUITECTOS, S.C.C. ")},
        {QStringLiteral("2085"), QStringLiteral("CAZRES2ZXXX"), QStringLiteral("IBERCAJA BANCO, S.A. ")},
        {QStringLiteral("0234"), QStringLiteral("CCOCESMMXXX"), QStringLiteral("BANCO CAMINOS, S.A. ")},
        {QStringLiteral("3058"), QStringLiteral("CCRIES2AXXX"), QStringLiteral("CAJAS RURALES UNIDAS, S.C.C. ")},
        {QStringLiteral("3025"), QStringLiteral("CDENESBBXXX"), QStringLiteral("CAIXA DE CREDIT DELS ENGINYERS - CAJA DE")},
        {QStringLiteral("2045"), QStringLiteral("CECAESMM045"), QStringLiteral("CAJA DE AHORROS Y M.P. DE ONTINYENT ")},
        {QStringLiteral("2048"), QStringLiteral("CECAESMM048"), QStringLiteral("LIBERBANK, S.A. ")},
        {QStringLiteral("2056"), QStringLiteral("CECAESMM056"), QStringLiteral("COLONYA - CAIXA D'ESTALVIS DE POLLENSA ")},
        {QStringLiteral("2086"), QStringLiteral("CECAESMM086"), QStringLiteral("BANCO GRUPO CAJATRES, S.A. ")},
        {QStringLiteral("2000"), QStringLiteral("CECAESMMXXX"), QStringLiteral("CECABANK, S.A. ")},
        {QStringLiteral("2013"), QStringLiteral("CESCESBBXXX"), QStringLiteral("CATALUNYA BANC, S.A. ")},
        {QStringLiteral("0130"), QStringLiteral("CGDIESMMXXX"), QStringLiteral("BANCO CAIXA GERAL, S.A. ")},
        {QStringLiteral("0122"), QStringLiteral("CITIES2XXXX"), QStringLiteral("CITIBANK ESPAÑA, S.A. ")},
        {QStringLiteral("1474"), QStringLiteral("CITIESMXSEC"), QStringLiteral("CITIBANK INTERNATIONAL PLC, SUCURSAL EN ")},
        {QStringLiteral("3035"), QStringLiteral("CLPEES2MXXX"), QStringLiteral("CAJA LABORAL POPULAR, C.C. ")},
        {QStringLiteral("0159"), QStringLiteral("COBAESMXTMA"), QStringLiteral("COMMERZBANK AKTIENGESELLSCHAFT, SUCURSAL")},
        {QStringLiteral("1460"), QStringLiteral("CRESESMMXXX"), QStringLiteral("CREDIT SUISSE AG, SUCURSAL EN ESPAÑA ")},
        {QStringLiteral("2108"), QStringLiteral("CSPAES2L108"), QStringLiteral("BANCO DE CAJA ESPAÑA DE INVERSIONES, SAL")},
        {QStringLiteral("3656"), QStringLiteral("CSSOES2SFIN"), QStringLiteral("FINANDUERO, SOCIEDAD DE VALORES, S.A. ")},
        {QStringLiteral("0237"), QStringLiteral("CSURES2CXXX"), QStringLiteral("CAJASUR BANCO, S.A. ")},
        {QStringLiteral("0019"), QStringLiteral("DEUTESBBASS"), QStringLiteral("DEUTSCHE BANK, S.A.E. ")},
        {QStringLiteral("0231"), QStringLiteral("DSBLESMMXXX"), QStringLiteral("DEXIA SABADELL, S.A. ")},
        {QStringLiteral("1467"), QStringLiteral("EHYPESMXXXX"), QStringLiteral("HYPOTHEKENBANK FRANKFURT AG., SUCURSAL E")},
        {QStringLiteral("9000"), QStringLiteral("ESPBESMMXXX"), QStringLiteral("BANCO DE ESPAÑA ")},
        {QStringLiteral("1497"), QStringLiteral("ESSIESMMXXX"), QStringLiteral("BANCO ESPÍRITO SANTO DE INVESTIMENTO, S.")},
        {QStringLiteral("0031"), QStringLiteral("ETCHES2GXXX"), QStringLiteral("BANCO ETCHEVERRÍA, S.A. ")},
        {QStringLiteral("0046"), QStringLiteral("GALEES2GXXX"), QStringLiteral("BANCO GALLEGO, S.A. ")},
        {QStringLiteral("0487"), QStringLiteral("GBMNESMMXXX"), QStringLiteral("BANCO MARE NOSTRUM, S.A. ")},
        {QStringLiteral("0167"), QStringLiteral("GEBAESMMBIL"), QStringLiteral("BNP PARIBAS FORTIS, S.A., N.V., SUCURSAL")},
        {QStringLiteral("3682"), QStringLiteral("GVCBESBBETB"), QStringLiteral("GVC GAESCO VALORES, SOCIEDAD DE VALORES,")},
        {QStringLiteral("9096"), QStringLiteral("IBRCESMMXXX"), QStringLiteral("SOCIEDAD DE GESTIÓN DE LOS SISTEMAS DE R")},
        {QStringLiteral("1000"), QStringLiteral("ICROESMMXXX"), QStringLiteral("INSTITUTO DE CRÉDITO OFICIAL ")},
        {QStringLiteral("1465"), QStringLiteral("INGDESMMXXX"), QStringLiteral("ING DIRECT, N.V., SUCURSAL EN ESPAÑA ")},
        {QStringLiteral("3575"), QStringLiteral("INSGESMMXXX"), QStringLiteral("INVERSEGUROS, SOCIEDAD DE VALORES, S.A. ")},
        {QStringLiteral("0232"), QStringLiteral("INVLESMMXXX"), QStringLiteral("BANCO INVERSIS, S.A. ")},
        {QStringLiteral("9020"), QStringLiteral("IPAYESMMXXX"), QStringLiteral("SOCIEDAD ESPAÑOLA DE SISTEMAS DE PAGO, S")},
        {QStringLiteral("3669"), QStringLiteral("IVALESMMXXX"), QStringLiteral("INTERMONEY VALORES, SOCIEDAD DE VALORES,")},
        {QStringLiteral("3641"), QStringLiteral("LISEESMMXXX"), QStringLiteral("LINK SECURITIES, SOCIEDAD DE VALORES, S.")},
        {QStringLiteral("0236"), QStringLiteral("LOYIESMMXXX"), QStringLiteral("SABADELL SOLBANK, S.A. ")},
        {QStringLiteral("0059"), QStringLiteral("MADRESMMXXX"), QStringLiteral("BANCO DE MADRID, S.A. ")},
        {QStringLiteral("9094"), QStringLiteral("MEFFESBBXXX"), QStringLiteral("BME CLEARING, S.A. ")},
        {QStringLiteral("0162"), QStringLiteral("MIDLESMXXXX"), QStringLiteral("HSBC BANK PLC, SUCURSAL EN ESPAÑA ")},
        {QStringLiteral("3563"), QStringLiteral("MISVESMMXXX"), QStringLiteral("MAPFRE INVERSIÓN, SOCIEDAD DE VALORES, S")},
        {QStringLiteral("3661"), QStringLiteral("MLCEESMMXXX"), QStringLiteral("MERRILL LYNCH CAPITAL MARKETS ESPAÑA, S.")},
        {QStringLiteral("0169"), QStringLiteral("NACNESMMXXX"), QStringLiteral("BANCO DE LA NACIÓN ARGENTINA, SUCURSAL E")},
        {QStringLiteral("1479"), QStringLiteral("NATXESMMXXX"), QStringLiteral("NATIXIS, S.A., SUCURSAL EN ESPAÑA ")},
        {QStringLiteral("0144"), QStringLiteral("PARBESMHXXX"), QStringLiteral("BNP PARIBAS SECURITIES SERVICES, SUCURSA")},
        {QStringLiteral("0216"), QStringLiteral("POHIESMMXXX"), QStringLiteral("TARGOBANK, S.A. ")},
        {QStringLiteral("0233"), QStringLiteral("POPIESMMXXX"), QStringLiteral("POPULAR BANCA PRIVADA, S.A. ")},
        {QStringLiteral("0229"), QStringLiteral("POPLESMMXXX"), QStringLiteral("BANCO POPULAR-E, S.A. ")},
        {QStringLiteral("0075"), QStringLiteral("POPUESMMXXX"), QStringLiteral("BANCO POPULAR ESPAÑOL, S.A. ")},
        {QStringLiteral("1459"), QStringLiteral("PRABESMMXXX"), QStringLiteral("COOPERATIEVE CENTRALE RAIFFEISEN- BOEREN")},
        {QStringLiteral("0211"), QStringLiteral("PROAESMMXXX"), QStringLiteral("EBN BANCO DE NEGOCIOS, S.A. ")},
        {QStringLiteral("0238"), QStringLiteral("PSTRESMMXXX"), QStringLiteral("BANCO PASTOR, S.A. ")},
        {QStringLiteral("0083"), QStringLiteral("RENBESMMXXX"), QStringLiteral("RENTA 4 BANCO, S.A. ")},
        {QStringLiteral("3501"), QStringLiteral("RENTESMMXXX"), QStringLiteral("RENTA 4 SOCIEDAD DE VALORES, S.A. ")},
        {QStringLiteral("0108"), QStringLiteral("SOGEESMMAGM"), QStringLiteral("SOCIETE GENERALE, SUCURSAL EN ESPAÑA ")},
        {QStringLiteral("1524"), QStringLiteral("UBIBESMMXXX"), QStringLiteral("UBI BANCA INTERNATIONAL, S.A., SUCURSAL ")},
        {QStringLiteral("0226"), QStringLiteral("UBSWESMMNPB"), QStringLiteral("UBS BANK, S.A. ")},
        {QStringLiteral("2103"), QStringLiteral("UCJAES2MXXX"), QStringLiteral("UNICAJA BANCO, S.A. ")},
        {QStringLiteral("0196"), QStringLiteral("WELAESMMFUN"), QStringLiteral("PORTIGÓN AG, SUCURSAL EN ESPAÑA ")},
        {QStringLiteral("9091"), QStringLiteral("XBCNESBBXXX"), QStringLiteral("SOCIEDAD RECTORA BOLSA VALORES DE BARCEL")},
        {QStringLiteral("9092"), QStringLiteral("XRBVES2BXXX"), QStringLiteral("SOCIEDAD RECTORA BOLSA DE VALORES DE BIL")},
        {QStringLiteral("9093"), QStringLiteral("XRVVESVVXXX"), QStringLiteral("SOCIEDAD RECTORA BOLSA VALORES DE VALENC")},
        {QStringLiteral("3056"), QStringLiteral("BCOEESMM056"), QStringLiteral("CAJA RURAL DE ALBACETE, SOCIEDAD COO")},
    };
}

}  // namespace catalogo::definir

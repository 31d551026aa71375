/*
 * Builds a month-by-month table out of several sources. AcumularMeses first reads the sources of
 * each file through a callback that turns a date into a month number and adds the row's figures to
 * that file's subtotal for the month. Once reading is over, the subtotals go into one row of cells
 * per month, followed by the total and the average. The earliest month is settled only by the last
 * row read, so the month rows have to wait until then.
 */
#include "calc/modFigurasMeses.h"

#include "calc/modImportes.h"
#include "core/modFormato.h"
#include "core/modLimites.h"

#include <algorithm>
#include <map>

namespace figuras {

namespace {

// One source's figures in one file, by month.
using Subtotales = std::map<int, std::array<double, 3>>;

// The date expression is used twice, as the first selected column and in the bound on hasta, so
// the figures that valor reads start at column 1. An empty filter drops its AND too, which keeps
// the WHERE valid.
void LeerConsulta(const FuenteMes& f, db::BaseDatos& bd, const Nombrar& n, const db::Valor& hasta, const CadaFilaMes& cada) {
    const db::SentenciaSql filtro = f.filtro.EsVacia() ? db::SentenciaSql() : db::SentenciaSql("%1 AND ", {f.filtro});
    db::Consulta q(bd, db::SentenciaSql("SELECT %1, %2 FROM %3 AS M WHERE %4%1 < %5",
                                        {f.fecha, f.valores, n(f.tabla), filtro, db::SentenciaSql::Parametro(hasta)}));
    while (q.Paso()) cada(q.EsNulo(0) ? QString() : q.Texto(0), f.valor(q));
}

QString Texto(FormatoMes formato, double x) {
    switch (formato) {
    case FormatoMes::Cuenta:
        return FormatearValor(db::Valor(x));
    case FormatoMes::Cantidad:
        return FormatearValor(db::Valor(x), 3);
    case FormatoMes::Importe:
        break;
    }
    return ImporteDual(db::Valor(x));
}

}  // namespace

void AcumularMeses(const std::vector<FuenteMes>& fuentes, const std::vector<FormatoMes>& columnas, const OpcionesMeses& o, Tabla& t) {
    t.filas.clear();
    const QDate hoy = o.hoy.isValid() ? o.hoy : QDate::currentDate();
    // Months are numbered year * 12 + month - 1, so March 2024 is 24290 and a plain subtraction
    // counts months across years.
    const int ultimo = hoy.year() * 12 + hoy.month() - 1;
    // A row of the month's last day counts whatever its time.
    const db::Valor hasta = LimiteTrasDia(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    const auto fila = [&](const QString& rotulo, const std::vector<double>* v) {
        QStringList f{rotulo};
        for (std::size_t c = 0; c < columnas.size(); ++c) f << (v ? Texto(columnas[c], (*v)[c]) : QString());
        t.filas.push_back(f);
    };

    std::vector<std::vector<Subtotales>> ficheros;  // by file, then by source
    // Starting at the current month gives one row even when nothing is read, so meses is at least
    // 1 and the average can divide by it.
    int primero = ultimo;
    try {
        PorFuentes(o.otrasEmpresas, [&](db::BaseDatos& bd, const Nombrar& n, const QString& origen) {
            std::vector<Subtotales>& leidas = ficheros.emplace_back(fuentes.size());
            for (std::size_t k = 0; k < fuentes.size(); ++k) {
                const FuenteMes& f = fuentes[k];
                Subtotales& s = leidas[k];
                const CadaFilaMes cada = [&](const QString& fecha, const CifrasFila& c) {
                    // The day decides, whatever time the date carries.
                    const int mes = MesDeFecha(fecha);
                    if (mes < 0 || mes > ultimo) return;
                    primero = std::min(primero, mes);
                    if (!c.cuenta) return;
                    std::array<double, 3>& v = s[mes];
                    for (std::size_t i = 0; i < f.cifras; ++i) v[i] += c.cifras[i];
                };
                if (f.leer) f.leer(bd, n, origen, hasta, cada);
                else LeerConsulta(f, bd, n, hasta, cada);
            }
        });
    } catch (...) {
        if (o.filaEnError) fila(EtiquetaDeMes(primero), nullptr);
        throw;
    }

    // From November 2023 (24286) to March 2024 (24290) this gives 5 rows, March at index 4.
    const int meses = ultimo - primero + 1;
    std::vector<std::vector<double>> porMes(static_cast<std::size_t>(meses), std::vector<double>(columnas.size(), 0.0));
    for (const std::vector<Subtotales>& leidas : ficheros)
        for (std::size_t k = 0; k < fuentes.size(); ++k) {
            const FuenteMes& f = fuentes[k];
            for (const auto& [mes, v] : leidas[k]) {
                std::vector<double>& celdas = porMes[static_cast<std::size_t>(mes - primero)];
                // Added, not assigned, because sources and files can share a column. Rounding acts
                // on each file's subtotal, before the files are summed.
                for (std::size_t i = 0; i < f.cifras; ++i) celdas[f.columna + i] += f.redondeo ? f.redondeo(i, v[i]) : v[i];
            }
        }
    std::vector<double> suma(columnas.size(), 0.0);
    for (int i = 0; i < meses; ++i) {
        const std::vector<double>& v = porMes[static_cast<std::size_t>(i)];
        for (std::size_t c = 0; c < columnas.size(); ++c) suma[c] += v[c];
        fila(EtiquetaDeMes(primero + i), &v);
    }
    fila(QStringLiteral("Suma"), &suma);
    std::vector<double> media(columnas.size());
    // Months without rows divide too: 300 over 5 months gives 60.
    for (std::size_t c = 0; c < columnas.size(); ++c) media[c] = suma[c] / meses;
    fila(QStringLiteral("Media Mensual"), &media);
}

}  // namespace figuras

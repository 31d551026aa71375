#pragma once
// What the SMS window counts, joins and keeps: the message counters, the
// recipient list, the numbers of the clients who accept advertising and the
// message templates of [SMS].

#include <QString>
#include <QStringList>
#include <optional>

inline constexpr int kLongitudMensajeSMS = 1000;

// A message of n characters: the first part holds 160, each further one 153.
struct ContadorSMS {
    int mensajes = 0;        // parts sent
    int caracteres = 0;      // characters of the last part
    int restantes = 0;       // characters still free in that part
    int total = 0;           // the message's length
    int totalRestantes = 0;  // the room left in the message box
};
ContadorSMS ContarSMS(int n);

// The recipients the send names: the rows' texts joined with ",", where
// empty rows before the first text add nothing and every row after it adds
// its comma ("A", "", "B" give "A,,B").
QString ListaDestinatarios(const QStringList& filas);
// The digits of the text, in order.
QString SoloDigitos(const QString& texto);
// The balance of the gateway's answer: its fourth "|" piece; nullopt when
// the answer has fewer pieces.
std::optional<QString> SaldoDeRespuesta(const QString& respuesta);

// The [Telefono 2] digits of every client with [Publicidad], in the order
// read; a number without digits is left out.
QStringList TelefonosSuscritos();

// The texts of [SMS] in the order they were stored.
QStringList LeerPlantillas();
void GuardarPlantilla(const QString& texto);
// Deletes the first stored row whose text is exactly this one (case and all);
// no such row is the engine's "no current record" (3021).
void EliminarPlantilla(const QString& texto);

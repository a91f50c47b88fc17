/*
 * Wraps a QSerialPort, mapping the port numbers 1..kSerialPorts to device paths given by the owner
 * and mapping the enum-coded line settings to Qt's. The constructor picks the first existing port
 * and forwards readyRead, and errors that break an open line, as signals. open() names the device,
 * opens it, applies the stored settings and raises DTR. The buffer sizes and the XON/XOFF limits
 * are only stored, each clamped against the others. Reads, writes and counts give nothing while
 * the port is closed.
 */
#include "tserial.h"

#include <QFileInfo>

namespace navlo::skua {

namespace {

// Indexed by BaudRate, so its order must match that enum: br_009600 is index 6 and gives 9600.
constexpr int kRates[] = {110,   300,   600,    1200,   2400,   4800,   9600,   14400,  19200,
                          38400, 56000, 57600,  115200, 128000, 230400, 256000, 460800, 921600};

// Indexed by ParityBit in the same order, from pb_none to pb_space.
constexpr QSerialPort::Parity kParities[] = {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                                              QSerialPort::MarkParity, QSerialPort::SpaceParity};

}  // namespace

int baud_rate_value(BaudRate rate) { return kRates[rate]; }

TSerial::TSerial(SerialPortPaths paths, QObject* parent) : QObject(parent), paths_(std::move(paths)) {
    // Stops at the first existing path: with paths 2 and 3 present, com_port_ becomes 2; with none
    // present it stays 0.
    for (int p = 1; p <= kSerialPorts && com_port_ == 0; ++p)
        if (port_exists(p)) com_port_ = p;
    connect(&port_, &QSerialPort::readyRead, this, &TSerial::received);
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        const bool line_broke = e == QSerialPort::ReadError || e == QSerialPort::WriteError ||
                                e == QSerialPort::ResourceError;
        // An error while the port is closed, such as a failed open, emits nothing.
        if (line_broke && port_.isOpen()) emit lineError();
    });
}

TSerial::~TSerial() { close(); }

QString TSerial::port_path(int port) const {
    return port >= 1 && port <= kSerialPorts ? paths_[std::size_t(port - 1)] : QString();
}

bool TSerial::port_exists(int port) const {
    const QString path = port_path(port);
    return !path.isEmpty() && QFileInfo::exists(path);
}

QStringList TSerial::available_ports() const {
    QStringList names;
    for (int p = 1; p <= kSerialPorts; ++p)
        if (port_exists(p)) names << QStringLiteral("COM%1").arg(p);
    return names;
}

void TSerial::setCOMPort(int port) {
    if (port < 0 || port > kSerialPorts) return;
    com_port_ = port_exists(port) ? port : 0;
}

void TSerial::setBufSizeRec(int size) {
    buf_size_rec_ = std::max(size, kSmallestBuffer);
    // Re-clamps the XOFF limit so that it never exceeds a shrunken receive buffer.
    setXOffLimit(xoff_limit_);
}

void TSerial::setXOffLimit(int limit) {
    // First above XON, then capped by the buffer; if the cap reaches XON, XON drops below it.
    // Example: XON 400, buffer 300, asked 1600 gives XOFF 300 and XON 299.
    xoff_limit_ = std::min(std::max(limit, xon_limit_ + 1), buf_size_rec_);
    if (xon_limit_ >= xoff_limit_) xon_limit_ = std::max(0, xoff_limit_ - 1);
}

void TSerial::setXOnLimit(int limit) { xon_limit_ = std::clamp(limit, 0, xoff_limit_ - 1); }

bool TSerial::apply_line_settings() {
    const auto flow = rts_cts_ ? QSerialPort::HardwareControl
                      : xon_xoff_ ? QSerialPort::SoftwareControl
                                  : QSerialPort::NoFlowControl;
    return port_.setBaudRate(baud_rate_value(baud_rate_)) &&
           port_.setDataBits(QSerialPort::DataBits(QSerialPort::Data5 + (data_bits_ - db_5))) &&
           port_.setParity(kParities[parity_]) &&
           port_.setStopBits(stop_bits_ == sb_2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
           port_.setFlowControl(flow);
}

bool TSerial::open() {
    if (Active() || com_port_ < 1) return false;
    port_.setPortName(port_path(com_port_));
    port_.setReadBufferSize(0);   // Qt's own buffer grows as needed
    if (data_bits_ == db_4 || stop_bits_ == sb_1_5) return false;   // no form on this line
    if (!port_.open(QIODevice::ReadWrite)) return false;
    // A refused setting closes the port again, so a failed open leaves it closed.
    if (!apply_line_settings()) {
        port_.close();
        return false;
    }
    port_.setDataTerminalReady(true);
    return true;
}

void TSerial::close() {
    if (port_.isOpen()) port_.close();
}

qint64 TSerial::write(const QByteArray& bytes) {
    if (!Active()) return 0;
    const qint64 n = port_.write(bytes);
    // Pushes the bytes toward the device now instead of waiting for the event loop.
    port_.flush();
    // Qt returns -1 on failure; the caller sees that as 0 bytes written.
    return std::max<qint64>(n, 0);
}

QByteArray TSerial::read(qint64 count) { return Active() ? port_.read(count) : QByteArray(); }

QByteArray TSerial::read_all() { return Active() ? port_.readAll() : QByteArray(); }

qint64 TSerial::in_waiting() const { return Active() ? port_.bytesAvailable() : 0; }

qint64 TSerial::out_waiting() const { return Active() ? port_.bytesToWrite() : 0; }

}  // namespace navlo::skua

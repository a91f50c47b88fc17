// The program's serial-port component over Qt SerialPort. Ports are numbered
// 1..4 ("COM1".."COM4"); each number names a device path given by the owner
// (a serial line, a USB adapter, in tests a pseudo-terminal). A port exists
// when its path exists. There is no reader thread: Qt reports received bytes
// and line errors on the user-interface thread, and they go straight to the
// consumer through the signals.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <array>

namespace navlo::skua {

inline constexpr int kSerialPorts = 4;
using SerialPortPaths = std::array<QString, kSerialPorts>;

// The rate table; the property holds an index into it.
enum BaudRate {
    br_000110, br_000300, br_000600, br_001200, br_002400, br_004800, br_009600, br_014400, br_019200,
    br_038400, br_056000, br_057600, br_115200, br_128000, br_230400, br_256000, br_460800, br_921600,
};
int baud_rate_value(BaudRate rate);
enum DataBits { db_4, db_5, db_6, db_7, db_8 };
enum ParityBit { pb_none, pb_odd, pb_even, pb_mark, pb_space };
enum StopBits { sb_1, sb_1_5, sb_2 };

class TSerial : public QObject {
    Q_OBJECT
public:
    explicit TSerial(SerialPortPaths paths, QObject* parent = nullptr);
    ~TSerial() override;

    // The ports whose path exists, as "COM1".."COM4".
    QStringList available_ports() const;
    bool port_exists(int port) const;
    QString port_path(int port) const;

    // 0..4, 0 = none. Only an existing port is taken; any other number in range gives 0.
    int COMPort() const { return com_port_; }
    void setCOMPort(int port);
    bool Active() const { return port_.isOpen(); }

    BaudRate Baudrate() const { return baud_rate_; }
    void setBaudrate(BaudRate rate) { baud_rate_ = rate; }
    DataBits dataBits() const { return data_bits_; }
    void setDataBits(DataBits bits) { data_bits_ = bits; }
    ParityBit parityBit() const { return parity_; }
    void setParityBit(ParityBit parity) { parity_ = parity; }
    StopBits stopBits() const { return stop_bits_; }
    void setStopBits(StopBits bits) { stop_bits_ = bits; }

    // Driver buffer sizes, at least 16; the XOFF limit stays within the receive buffer.
    int BufSizeTrm() const { return buf_size_trm_; }
    void setBufSizeTrm(int size) { buf_size_trm_ = std::max(size, kSmallestBuffer); }
    int BufSizeRec() const { return buf_size_rec_; }
    void setBufSizeRec(int size);

    // RTS/CTS becomes hardware flow control, XON/XOFF software flow control
    // (hardware wins when both are set). DTR/DSR has no form here: it is
    // kept, and DTR is held on while the port is open.
    bool HandshakeRtsCts() const { return rts_cts_; }
    void setHandshakeRtsCts(bool on) { rts_cts_ = on; }
    bool HandshakeDtrDsr() const { return dtr_dsr_; }
    void setHandshakeDtrDsr(bool on) { dtr_dsr_ = on; }
    bool HandshakeXOnXOff() const { return xon_xoff_; }
    void setHandshakeXOnXOff(bool on) { xon_xoff_ = on; }

    // XOFF limit above the XON limit and at most the receive buffer; XON limit 0 or more and below it.
    int XOffLimit() const { return xoff_limit_; }
    void setXOffLimit(int limit);
    int XOnLimit() const { return xon_limit_; }
    void setXOnLimit(int limit);

    // Driver characters and switches the line here cannot use; kept as they are set.
    char XOnChar = 17, XOffChar = 19;
    char ErrorChar = '?', EofChar = 26, EventChar = 13;
    bool ContinueOnXOff = false, UseErrorChar = false, EliminateNullChar = false, AbortOnError = false;

    // False when already open, without a port, when the device refuses
    // (no access: the "dialout" group) or a setting has no form on this line
    // (4 data bits, 1.5 stop bits); the port then stays closed.
    bool open();
    void close();
    // Nothing is written and 0 returned while closed.
    qint64 write(const QByteArray& bytes);
    QByteArray read(qint64 count);
    QByteArray read_all();
    qint64 in_waiting() const;
    qint64 out_waiting() const;

signals:
    // Bytes arrived; read them now.
    void received();
    // A read, write or resource error (the cable pulled) after opening.
    void lineError();

private:
    static constexpr int kSmallestBuffer = 16;
    bool apply_line_settings();

    SerialPortPaths paths_;
    QSerialPort port_;
    int com_port_ = 0;
    BaudRate baud_rate_ = br_009600;
    DataBits data_bits_ = db_8;
    ParityBit parity_ = pb_none;
    StopBits stop_bits_ = sb_1;
    int buf_size_trm_ = 2048, buf_size_rec_ = 2048;
    bool rts_cts_ = false, dtr_dsr_ = false, xon_xoff_ = false;
    int xoff_limit_ = 1600, xon_limit_ = 400;
};

}  // namespace navlo::skua

/*
 * Compares parsed setup texts with a table of expected results, then opens ports on a
 * ScriptedMachine and looks at the bytes and errors that come out. A PseudoModem stands at the far
 * end of COM1, and its device path reaches the machine through the Config. A setup text is thus
 * tried in two stages: the parser may refuse its form, and the device may still refuse the values
 * it holds. Both kinds of failure leave the port pointer null and go to the error sink.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/scripted_machine.h"
#include "platform/serial.h"

namespace kor9 {
namespace {

struct SetupCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* text;
  // Empty when the text must be refused.
  std::optional<SerialSetup> expected;
};

// Changes a default SerialSetup, so a row names only what differs from the defaults and also fails
// if a default moves. The parameter is a plain function pointer, so the lambdas passed here can
// capture nothing.
SerialSetup with(void (*change)(SerialSetup&)) {
  SerialSetup s;
  change(s);
  return s;
}

class SerialSetupText : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SerialSetupText, ReadsAsExpected) {
  EXPECT_EQ(parse_serial_setup(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SerialSetupText,
    ::testing::Values(
        SetupCase{"Default", "com1:300,n,8,1,cs,ds,cd5000", with([](SerialSetup& s) {
                    // An option without digits sets its wait to 0, which differs from leaving the
                    // option out: the next row has no options and keeps the default waits.
                    s.clear_to_send_ms = 0;
                    s.data_set_ready_ms = 0;
                    s.carrier_detect_ms = 5000;
                  })},
        SetupCase{"NoOptionsKeepTheirWaits", "COM2:9600,E,7,2", with([](SerialSetup& s) {
                    s.port = 2;
                    s.speed = 9600;
                    s.parity = 'E';
                    s.data_bits = 7;
                    s.stop_bits = 2;
                  })},
        SetupCase{"EveryOption", "com1:1200,o,8,1,rs,cs300,ds99999,cd0,lf,pe", with([](SerialSetup& s) {
                    s.speed = 1200;
                    s.parity = 'O';
                    s.suppress_request_to_send = true;
                    s.clear_to_send_ms = 0;  // rs drops the Clear To Send wait
                    // Five digits are the longest wait accepted; 100000 is refused further down.
                    s.data_set_ready_ms = 99999;
                    s.carrier_detect_ms = 0;
                    s.line_feed_after_return = true;
                    s.parity_check = true;
                  })},
        SetupCase{"MarkSpaceAndBlanksAroundItems", " Com1 : 2400 , m , 5 , 1 , LF ", with([](SerialSetup& s) {
                    s.speed = 2400;
                    s.parity = 'M';
                    s.data_bits = 5;
                    s.line_feed_after_return = true;
                  })},
        SetupCase{"FourDataBitsFollowTheForm", "com1:300,s,4,1", with([](SerialSetup& s) {
                    // The parser accepts four data bits, although opening a port with them fails
                    // at the device in FailuresGoToTheErrorHandler.
                    s.parity = 'S';
                    s.data_bits = 4;
                  })},
        SetupCase{"PortThatDoesNotExist", "com3:300,n,8,1", std::nullopt},
        SetupCase{"NoColon", "com1 300,n,8,1", std::nullopt},
        SetupCase{"StopBitsMissing", "com1:300,n,8", std::nullopt},
        SetupCase{"SpeedNotANumber", "com1:fast,n,8,1", std::nullopt},
        SetupCase{"SpeedZero", "com1:0,n,8,1", std::nullopt},
        SetupCase{"ParityUnknown", "com1:300,x,8,1", std::nullopt},
        SetupCase{"NineDataBits", "com1:300,n,9,1", std::nullopt},
        SetupCase{"ThreeStopBits", "com1:300,n,8,3", std::nullopt},
        SetupCase{"WaitOfSixDigits", "com1:300,n,8,1,cd100000", std::nullopt},
        SetupCase{"NegativeWait", "com1:300,n,8,1,cd-615", std::nullopt},
        SetupCase{"UnknownOption", "com1:300,n,8,1,xx", std::nullopt},
        SetupCase{"EmptyItem", "com1:300,n,8,1,", std::nullopt}, SetupCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

Config modem_on_com1(const PseudoModem& modem) {
  Config config;
  config.com1 = modem.device();
  return config;
}

TEST(SerialPort, BytesReachThePseudoTerminalUnchangedAndAreRecorded) {
  PseudoModem modem;
  // Built after the modem because it needs the device path; locals go in reverse order, so the
  // port and the machine are gone before the modem is.
  ScriptedMachine m(modem_on_com1(modem));
  std::unique_ptr<SerialPort> port;
  // The waits of the default setup are skipped: a pseudo-terminal has no
  // modem lines.
  ASSERT_EQ(m.open_serial("com1:300,n,8,1,cs,ds,cd5000", port), dos::ok);
  // The length counts 14 characters of dial text, CR LF and two bytes outside printable ASCII,
  // which a terminal translating its output could alter.
  const std::string bytes = std::string("ATDT 555-1234;\r\n\x01\xff", 18);
  EXPECT_EQ(port->write(bytes), dos::ok);
  port.reset();
  EXPECT_EQ(modem.received(), bytes);
  EXPECT_EQ(m.serial_bytes(), bytes);
}

TEST(SerialPort, LineFeedOptionAddsALineFeedAfterEachReturn) {
  PseudoModem modem;
  ScriptedMachine m(modem_on_com1(modem));
  std::unique_ptr<SerialPort> port;
  ASSERT_EQ(m.open_serial("com1:9600,n,8,1,lf", port), dos::ok);
  EXPECT_EQ(port->write("ATH  \rX\r"), dos::ok);
  EXPECT_EQ(modem.received(), "ATH  \r\nX\r\n");
}

struct Recorder : ErrorSink {
  void on_error(DosStatus error) override { errors.push_back(error.number()); }
  std::vector<int> errors;
};

TEST(SerialPort, FailuresGoToTheErrorHandler) {
  PseudoModem modem;
  Config config = modem_on_com1(modem);
  // A path in the temporary folder with no device behind it, so the setup text is good and only
  // the opening fails.
  config.com2 = (std::filesystem::temp_directory_path() / "kor9-no-such-serial-device").string();
  ScriptedMachine m(config);
  Recorder recorder;
  m.set_error_sink(&recorder);
  std::unique_ptr<SerialPort> port;
  EXPECT_EQ(m.open_serial("com1:300,q,8,1", port), dos::bad_file_name);
  EXPECT_EQ(m.open_serial("com2:300,n,8,1", port), dos::device_unavailable);
  // Speeds and sizes the device cannot take fail at the device.
  EXPECT_EQ(m.open_serial("com1:301,n,8,1", port), dos::device_unavailable);
  // The text parses, so the error is 68 from the device and not 64 from the parser.
  EXPECT_EQ(m.open_serial("com1:300,n,4,1", port), dos::device_unavailable);
  EXPECT_EQ(port, nullptr);
  // One entry for each failed open, in call order: 64 for the unknown parity, then 68 three times.
  EXPECT_EQ(recorder.errors, (std::vector<int>{64, 68, 68, 68}));
  // The recorder is declared after the machine and destroyed before it, so the machine must let go
  // of the pointer first.
  m.set_error_sink(nullptr);
}

TEST(SerialPort, AFileIsNoSerialDevice) {
  // Lends its folder for the file and must outlive the second machine's attempt, since the folder
  // is removed with it.
  ScriptedMachine m;
  m.put_file('C', "MODEM.TXT", "");
  Config config;
  config.com1 = m.path('C', "MODEM.TXT").string();
  ScriptedMachine on_file(config);
  std::unique_ptr<SerialPort> port;
  EXPECT_EQ(on_file.open_serial("com1:300,n,8,1", port), dos::device_unavailable);
}

}  // namespace
}  // namespace kor9

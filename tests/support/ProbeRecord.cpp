// ProbeRecord.cpp: parser of the probe program's records.
#include "tests/support/ProbeRecord.h"

#include <fstream>

namespace mastline::testing {

namespace {

std::string Unescaped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text[i + 1] == 'n' ? '\n' : text[i + 1];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void ReadField(ProbeRecord& record, const std::string& key, const std::string& value)
{
    if (key == "pid")
        record.Pid = std::stol(value);
    else if (key == "ppid")
        record.ParentPid = std::stol(value);
    else if (key == "sid")
        record.SessionId = std::stol(value);
    else if (key == "pgid")
        record.ProcessGroup = std::stol(value);
    else if (key == "monotonic_ns")
        record.MonotonicNs = std::stoll(value);
    else if (key == "realtime_ns")
        record.RealtimeNs = std::stoll(value);
    else if (key == "argv0")
        record.Argv0 = Unescaped(value);
    else if (key == "arg")
        record.Arguments.push_back(Unescaped(value));
    else if (key == "cwd")
        record.WorkingFolder = Unescaped(value);
    else if (key == "startup_id")
        record.StartupId = Unescaped(value);
    else if (key == "fd")
        record.Descriptors[std::stoi(value.substr(0, value.find(':')))] = value.substr(value.find(':') + 1);
    else if (key == "SigIgn")
        record.SigIgn = value;
    else if (key == "SigBlk")
        record.SigBlk = value;
}

} // namespace

std::vector<ProbeRecord> ReadProbeRecords(const std::string& path)
{
    std::vector<ProbeRecord> records;
    std::ifstream in(path);
    ProbeRecord current;
    bool open = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "begin") {
            current = {};
            open = true;
        } else if (line == "end" && open) {
            records.push_back(current);
            open = false;
        } else if (line.rfind("finished pid=", 0) == 0) {
            const long pid = std::stol(line.substr(13));
            for (ProbeRecord& record : records)
                if (record.Pid == pid)
                    record.Finished = true;
        } else if (open && line.find('=') != std::string::npos) {
            ReadField(current, line.substr(0, line.find('=')), line.substr(line.find('=') + 1));
        }
    }
    return records;
}

std::string ProbeProgramPath()
{
    return MASTLINE_PROBE_PROGRAM;
}

} // namespace mastline::testing

// The peer benchmarks' common ground: this program's work and another
// program's timed alike, as whole processes on the same input file (the
// start, the reading of the file, the work, the end), and the drawing
// nobody tuned for that they also run on.
//
// Our side runs as a child of the benchmark program started again with one
// job (a name registered with PeerJobRegistration, run by BM_PeerChildJob),
// so that each figure is one process's: wall time, and peak memory and
// processor time (steadier than wall time on a loaded machine) from the
// child's rusage as /usr/bin/time reports it.
#pragma once

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

// One child's run: wall seconds, peak resident memory (MiB) and user plus
// system seconds (both 0 without /usr/bin/time); ok when it ended as asked.
struct PeerRun {
    bool ok = false;
    double seconds = 0, peak_mib = 0, cpu_seconds = 0;
};

// Runs the command as a child, its output thrown away, with the
// environment entries given added to this one's; ok when it ends with the
// status given.  The peak memory comes from /usr/bin/time (its child is
// started from a small process: a child started from this one would count
// this one's memory at its start as its own peak).
PeerRun peer_run(const std::vector<std::string>& command, const std::vector<std::string>& env_extra = {},
                 int done_status = 0);

// The faster run of the two, with the lower peak and processor time.
PeerRun peer_best(const PeerRun& a, const PeerRun& b);

// A job of ours: reads `in`, writes `out` when it makes a file; true when
// it did its work.
using PeerJob = bool (*)(const char* in, const char* out);
struct PeerJobRegistration {
    PeerJobRegistration(const char* name, PeerJob job);
};

// Our job of that name, run as a whole process of its own (with the
// environment entries given added).
PeerRun peer_job(const char* name, const std::string& in, const std::string& out = {},
                 const std::vector<std::string>& env_extra = {});

// A scratch folder of the benchmark run, removed with what it holds at exit.
const std::string& peer_folder();

// The drawing nobody tuned for: bench/make_peer_drawing.py's 200,000
// entities on eight layers, written by ezdxf as R2000 DXF, made once per
// run into peer_folder(); "" without python3-ezdxf.
const std::string& peer_drawing_dxf();
constexpr int kPeerDrawingEntities = 200000;

// The figures of a run as a benchmark's manual time, with the counters
// peak_mib and cpu_s; the run skipped with the message when it failed.
void peer_report(benchmark::State& state, const PeerRun& run, const char* failed);

#include "loop/recording_io.hpp"

#include "core/fatal_exit.hpp"
#include "core/game_record.hpp"
#include "loop/event_serialization.hpp"
#include "loop/recording_archive.hpp"

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/split_member.hpp>

#include <ios>
#include <iostream>

namespace {

// A step's events as one record of the file, so its class preamble comes
// first in the file like that of every other record. Loaded by hand because
// Boost's list loader sizes the list to the stored count before reading any
// event, which a corrupt count turns into an unbounded allocation.
struct step_list {
    std::list<ev::event>& events;

    template <class Archive> void save(Archive& ar, unsigned int /*version*/) const {
        boost::serialization::collection_size_type const count(events.size());
        boost::serialization::item_version_type const item_version(0);
        ar << count << item_version;
        for (ev::event const& e : events)
            ar << e;
    }

    template <class Archive> void load(Archive& ar, unsigned int /*version*/) {
        boost::serialization::collection_size_type count;
        boost::serialization::item_version_type item_version;
        ar >> count >> item_version;
        for (std::size_t i = 0; i < count; ++i) {
            events.emplace_back();
            ar >> events.back();
        }
    }

    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

template <class T> void write_or_exit(recording_oarchive& oa, T const& record) {
    try {
        oa << record;
    } catch (boost::archive::archive_exception const& e) {
        if (e.code != boost::archive::archive_exception::output_stream_error)
            throw;
        recording_write_failed();
    }
}

// A read that fails counts as the end of the data, like a short one: the
// file buffer throws when the file opened but cannot be read (a directory, an
// I/O error).
template <class T> bool read_or_end(recording_iarchive& ia, T& record) {
    try {
        ia >> record;
        return true;
    } catch (boost::archive::archive_exception const& e) {
        if (e.code != boost::archive::archive_exception::input_stream_error)
            throw;
        return false;
    } catch (std::ios_base::failure const&) {
        return false;
    }
}

} // namespace

void write_game_record(recording_oarchive& oa, _game const& game) { write_or_exit(oa, game); }

bool read_game_record(recording_iarchive& ia, _game& game) { return read_or_end(ia, game); }

void write_step_list(recording_oarchive& oa, std::list<ev::event> const& events) {
    // Saving only reads the list.
    step_list const list{const_cast<std::list<ev::event>&>(events)};
    write_or_exit(oa, list);
}

void flush_recording(recording_oarchive& oa) {
    if (!oa.flush())
        recording_write_failed();
}

void recording_write_failed() {
    fatal_report(std::cout, "recording write failed\n");
}

bool read_step_list(recording_iarchive& ia, std::list<ev::event>& events) {
    step_list list{events};
    if (read_or_end(ia, list))
        return true;
    events.clear();
    return false;
}

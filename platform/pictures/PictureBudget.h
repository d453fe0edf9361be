// PictureBudget.h: one allowance of memory shared by every picture being read and decoded at a time.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

namespace mastline {

// Each load reserves what it will hold (the file's bytes, then what decoding it takes) before it holds it,
// and gives it back when done, so that loads in parallel never hold more than the budget between them.
// Safe to use from several threads at once; it must outlive every reservation made from it.
class PictureBudget {
public:
    class Reservation {
    public:
        Reservation(Reservation&& other) noexcept;
        Reservation& operator=(Reservation&& other) noexcept;
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;
        ~Reservation();

        // Takes `bytes` more if they fit at once beside what the others hold; never waits, since a load
        // that waited while holding could wait on loads that wait on it. False leaves the reservation as it
        // was.
        bool TryGrow(std::int64_t bytes);
        std::int64_t Bytes() const { return m_bytes; }

    private:
        friend class PictureBudget;
        Reservation(PictureBudget& budget, std::int64_t bytes) : m_budget(&budget), m_bytes(bytes) {}
        void Release();

        PictureBudget* m_budget {nullptr};
        std::int64_t m_bytes {0};
    };

    explicit PictureBudget(std::int64_t totalBytes);
    PictureBudget(const PictureBudget&) = delete;
    PictureBudget& operator=(const PictureBudget&) = delete;

    // Waits until `bytes` fit beside what the other reservations hold, then holds them. None at once when
    // they are more than the whole budget: such a load could never run.
    std::optional<Reservation> Reserve(std::int64_t bytes);

    std::int64_t Total() const { return m_total; }
    // The most that reservations have held at once since the budget was made.
    std::int64_t Peak() const;
    // How many Reserve calls are waiting for room now.
    int Waiting() const;

private:
    void Give(std::int64_t bytes);

    const std::int64_t m_total;
    mutable std::mutex m_lock;
    std::condition_variable m_released;
    std::int64_t m_held {0};
    std::int64_t m_peak {0};
    int m_waiting {0};
};

} // namespace mastline

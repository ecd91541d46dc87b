"""Measurement helpers for bench/run: each module measures one kind of figure."""

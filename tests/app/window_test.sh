#!/usr/bin/env bash
echo skip

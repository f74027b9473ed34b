playtest(gallery gallery)
